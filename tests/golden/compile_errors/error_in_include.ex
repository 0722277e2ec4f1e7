include broken.e
helper()
