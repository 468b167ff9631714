// Anchor for the platform library: the platform services add their sources to it.
