# The release of the Windows program, made by `cmake --build --preset win32 --target package`:
# build/win32/kelvaro-<version>-win32.zip holds kelvaro.exe, the Japanese guide and the change
# log in a folder of the same name; its SHA-256 is written beside it (.zip.sha256).
# The same source gives the same bytes, in any build folder and on any day.

# The time stamp of every file in the package: the release date, 2026-12-12 00:00 UTC.
set(KELVARO_RELEASE_TIME 1797033600)

# A text for Notepad: UTF-8 with a byte order mark, CR LF line ends, the version filled in.
function(kelvaro_notepad_text source destination)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r\n" "\n" text "${text}")  # a checkout with CR LF gives the same bytes
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 byteOrderMark)
  file(WRITE ${destination} "${byteOrderMark}${text}")
endfunction()

set(texts ${PROJECT_BINARY_DIR}/release)
kelvaro_notepad_text(${CMAKE_CURRENT_LIST_DIR}/使い方.txt ${texts}/使い方.txt)
kelvaro_notepad_text(${CMAKE_CURRENT_LIST_DIR}/変更履歴.txt ${texts}/変更履歴.txt)

install(TARGETS kelvaro RUNTIME DESTINATION .)
install(FILES ${texts}/使い方.txt ${texts}/変更履歴.txt DESTINATION .)

# CPack stages the installed files; MakeZip.cmake zips them itself, as CPack's own ZIP would
# take the files in directory order with their build times.
set(CPACK_PACKAGE_NAME Kelvaro)
set(CPACK_PACKAGE_FILE_NAME kelvaro-${PROJECT_VERSION}-win32)
set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/MakeZip.cmake)
set(CPACK_KELVARO_FILES kelvaro.exe 使い方.txt 変更履歴.txt)
set(CPACK_KELVARO_RELEASE_TIME ${KELVARO_RELEASE_TIME})
include(CPack)
