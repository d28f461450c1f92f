# Empty dependencies file for vandorel.
# This may be replaced when dependencies are built.
