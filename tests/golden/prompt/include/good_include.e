-- Included at the prompt after a failed include.
global integer from_good
from_good = 7
