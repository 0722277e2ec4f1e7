-- sqrt of a negative double.
? sqrt(-0.5)
