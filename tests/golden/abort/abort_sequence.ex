abort({})
