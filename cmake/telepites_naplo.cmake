# What make install and make uninstall agree on: the tree they work in,
# DESTDIR followed by PREFIX as given (with DESTDIR, the staged tree), and
# where in it the install keeps its record, beside what it lists, so that
# the record outlives the build. Sets mosrel_gyoker and mosrel_naplo.
if(NOT PREFIX)
  message(FATAL_ERROR "PREFIX is empty")
endif()
get_filename_component(mosrel_gyoker "${PREFIX}" ABSOLUTE)
if(DESTDIR)
  get_filename_component(mosrel_destdir "${DESTDIR}" ABSOLUTE)
  string(REGEX REPLACE "/+$" "" mosrel_destdir "${mosrel_destdir}")
  set(mosrel_gyoker "${mosrel_destdir}${mosrel_gyoker}")
endif()
set(mosrel_naplo_hely "share/doc/mosrel/telepitve.txt")
set(mosrel_naplo "${mosrel_gyoker}/${mosrel_naplo_hely}")
