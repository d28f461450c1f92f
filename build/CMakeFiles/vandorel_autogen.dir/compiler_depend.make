# Empty custom commands generated dependencies file for vandorel_autogen.
# This may be replaced when dependencies are built.
