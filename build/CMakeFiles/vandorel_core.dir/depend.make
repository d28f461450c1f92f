# Empty dependencies file for vandorel_core.
# This may be replaced when dependencies are built.
