# SPDX-License-Identifier: GPL-3.0-or-later
# Every translatable text of the program has a finished English translation,
# and the kept translation holds none that the program no longer uses:
# lupdate over the sources, on a copy of the kept file, must add and retire
# nothing, say nothing (a text it cannot read is a text nobody translates),
# and leave no translation empty or without the markers (%1, %2, ...) its
# source has.
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
configure_file(${TS} ${WORK}/${name} COPYONLY)
execute_process(COMMAND ${LUPDATE} -silent -locations none ${SOURCE} -ts ${WORK}/${name}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${said}")
endif()
if(NOT said STREQUAL "")
  message(FATAL_ERROR "lupdate complained about the sources:\n${said}")
endif()
file(STRINGS ${WORK}/${name} unfinished REGEX "type=\"unfinished\"")
file(STRINGS ${WORK}/${name} retired REGEX "type=\"(vanished|obsolete)\"")
list(LENGTH unfinished unfinishedCount)
list(LENGTH retired retiredCount)
if(unfinishedCount OR retiredCount)
  execute_process(COMMAND diff -u ${TS} ${WORK}/${name})
  message(FATAL_ERROR "${unfinishedCount} texts without English translation, "
                      "${retiredCount} translations no longer used (see the diff above)")
endif()

# Each message on its own: the markers of source and translation agree.
file(READ ${TS} text)
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "</message>" ";" messages "${text}")
set(faults "")
foreach(message IN LISTS messages)
  if(NOT message MATCHES "<source>")
    continue()
  endif()
  string(REGEX REPLACE ".*<source>(.*)</source>.*" "\\1" source "${message}")
  string(REGEX REPLACE ".*<translation>(.*)</translation>.*" "\\1" translation "${message}")
  if(translation STREQUAL "" OR translation STREQUAL message)
    string(APPEND faults "no translation: ${source}\n")
    continue()
  endif()
  string(REGEX MATCHALL "%[0-9]|%NAME%" sourceMarkers "${source}")
  string(REGEX MATCHALL "%[0-9]|%NAME%" translationMarkers "${translation}")
  list(REMOVE_DUPLICATES sourceMarkers)
  list(REMOVE_DUPLICATES translationMarkers)
  list(SORT sourceMarkers)
  list(SORT translationMarkers)
  if(NOT sourceMarkers STREQUAL translationMarkers)
    string(APPEND faults "markers differ: ${source} -> ${translation}\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
