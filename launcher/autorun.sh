#!/bin/sh
# Desktops offer to run this when the medium is mounted; it starts the launcher from its folder.
exec "$(dirname "$0")/launcher"
