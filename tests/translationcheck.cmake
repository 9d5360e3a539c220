# Every translatable text of the program has a finished English translation,
# and the kept translation holds none that the program no longer uses:
# lupdate over the sources, on a copy of the kept file, must add and retire
# nothing.
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
configure_file(${TS} ${WORK}/${name} COPYONLY)
execute_process(COMMAND ${LUPDATE} -silent -locations none ${SOURCE} -ts ${WORK}/${name}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed")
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
