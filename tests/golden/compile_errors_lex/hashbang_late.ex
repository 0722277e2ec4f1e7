? 1
#!/bin/x
