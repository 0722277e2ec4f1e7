global while
