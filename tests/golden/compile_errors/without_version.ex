without 3.0
