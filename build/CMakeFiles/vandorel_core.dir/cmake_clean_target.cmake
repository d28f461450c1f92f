file(REMOVE_RECURSE
  "libvandorel_core.a"
)
