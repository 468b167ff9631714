// Anchor for the toolkit library: the toolkit folders add their sources to it.
