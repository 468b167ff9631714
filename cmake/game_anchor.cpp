// Anchor for the game library: the subsystem folders add their sources to it.
