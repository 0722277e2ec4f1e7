profile({})
