"""Drawing of the Talvern skin folders: every picture the layouts and the program name."""
