-- Included at the prompt; its error takes the include back whole.
global integer from_bad
from_bad = 5
global procedure unfinished(
