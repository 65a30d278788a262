# Installs the build into a fresh prefix and checks what a desktop finds there.
# Run by CTest with -DBUILD_DIR=<build tree> -DPREFIX=<empty folder to install into>.
cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("cmake --install failed: " "${output}")
endif()

set(desktop "${PREFIX}/share/applications/com.velloran.Tessalin.desktop")
set(metainfo "${PREFIX}/share/metainfo/com.velloran.Tessalin.metainfo.xml")
foreach(expected "${PREFIX}/bin/tessalin" "${desktop}" "${metainfo}"
                 "${PREFIX}/share/icons/hicolor/scalable/apps/tessalin.svg")
  if(NOT EXISTS "${expected}")
    fail("not installed: " "${expected}")
  endif()
endforeach()

# The help collection and its compiled pages, side by side where the program looks for them
# (<prefix>/bin/../share/tessalin/help), and not the pages' sources.
foreach(expected tessalin.qhc tessalin.qch)
  set(file "${PREFIX}/share/tessalin/help/${expected}")
  file(SIZE "${file}" size)
  if(NOT EXISTS "${file}" OR size LESS 4096)
    fail("help not installed: " "${file}")
  endif()
  file(READ "${file}" magic LIMIT 15 HEX)
  if(NOT magic STREQUAL "53514c69746520666f726d61742033")  # "SQLite format 3", how both files begin
    fail("${file} is not a compiled help file")
  endif()
endforeach()
file(GLOB pages "${PREFIX}/share/tessalin/help/*.html")
if(pages)
  fail("help page sources installed: " "${pages}")
endif()

# The launcher entry opens one file, offers the editor for web pages and names the installed icon.
file(STRINGS "${desktop}" lines)
foreach(line "Exec=tessalin %f" "MimeType=text/html;" "Icon=tessalin" "Type=Application")
  list(FIND lines "${line}" at)
  if(at EQUAL -1)
    fail("${desktop} lacks the line \"" "${line}" "\"")
  endif()
endforeach()

file(READ "${metainfo}" description)
if(NOT description MATCHES "<launchable type=\"desktop-id\">com.velloran.Tessalin.desktop</launchable>")
  fail("${metainfo} does not launch the installed desktop file")
endif()

execute_process(COMMAND desktop-file-validate "${desktop}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "error:|warning:")
  fail("desktop-file-validate: " "${result} " "${output}")
endif()
execute_process(COMMAND appstreamcli validate --no-net "${metainfo}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("appstreamcli validate: " "${result} " "${output}")
endif()

# The installed program runs on its own, without the build tree.
execute_process(COMMAND "${PREFIX}/bin/tessalin" --version
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output STREQUAL "Tessalin 1.0\n")
  fail("installed tessalin --version gave " "${result}: " "${output}" "${errors}")
endif()

# The help window and printing are modules under the library folder, loaded when first wanted: the program
# itself does not need Qt Help, Qt SQL or Qt Print Support to start.
foreach(module tessalin_help tessalin_print)
  if(NOT EXISTS "${PREFIX}/${MODULE_DIR}/lib${module}.so")
    fail("module not installed: " "${PREFIX}/${MODULE_DIR}/lib${module}.so")
  endif()
endforeach()
execute_process(COMMAND "${READELF}" -d "${PREFIX}/bin/tessalin"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "NEEDED.*libQt6Widgets")
  fail("readelf -d on the installed program gave " "${result}: " "${output}" "${errors}")
endif()
foreach(library libQt6Help libQt6Sql libQt6PrintSupport)
  if(output MATCHES "NEEDED[^\n]*${library}")
    fail("the installed program needs " "${library}" " at start-up")
  endif()
endforeach()

# From the installed program's folder, Help topics opens the installed help and Print reaches the print
# dialog: both modules load from where the install put them.
get_filename_component(probe_name "${PROBE}" NAME)
file(COPY "${PROBE}" DESTINATION "${PREFIX}/bin")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME=${PREFIX}/cache
                        XDG_CONFIG_HOME=${PREFIX}/config XDG_DATA_HOME=${PREFIX}/data "${PREFIX}/bin/${probe_name}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  fail("the installed program's help and print dialog: " "${result} " "${output}" "${errors}")
endif()

file(REMOVE_RECURSE "${PREFIX}")
