# Run by CPack once the files are staged: zips them in a fixed order with the release time
# as every time stamp, and writes the ZIP's SHA-256 beside it in the form `sha256sum -c` reads.
# The names are stored as UTF-8 and marked so (a UTF-8 locale), which Windows' own ZIP folders
# read; the DOS time fields are local time, so the zone is fixed to UTC.
get_filename_component(stage ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
set(folder ${CPACK_PACKAGE_FILE_NAME})
set(zip ${stage}/${folder}.zip)
if(NOT EXISTS ${stage}/${folder})
  message(FATAL_ERROR "the staged files are not in ${stage}/${folder}")
endif()
list(TRANSFORM CPACK_KELVARO_FILES PREPEND ${folder}/ OUTPUT_VARIABLE members)
file(REMOVE ${zip})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 TZ=UTC0 SOURCE_DATE_EPOCH=${CPACK_KELVARO_RELEASE_TIME}
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${members}
  WORKING_DIRECTORY ${stage}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "zipping ${members} failed")
endif()
file(SHA256 ${zip} hash)
file(WRITE ${zip}.sha256 "${hash}  ${folder}.zip\n")
set(CPACK_EXTERNAL_BUILT_PACKAGES ${zip} ${zip}.sha256)
