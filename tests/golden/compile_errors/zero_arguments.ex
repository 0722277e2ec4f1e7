? get_key(1)
