# The Debian packages (cpack in a build folder; scripts/package.sh), of what the install rules
# install, under /usr:
#   kelvo-tools  the component tools: kelvo-rate and kelvo-macro, which need no display, the .xls
#                helper, the type library, the samples and the documentation;
#   kelvo        the component gui: the program and kelvo-view, the help, the icons and the
#                desktop integration; it depends on kelvo-tools of the same version.
# Each has its copyright file, its changelog and the man pages of its programs, made from their
# --help by help2man. Their dependencies are computed from their programs by dpkg-shlibdeps,
# with libcurl beside them, which the programs load themselves (cmake/CurlLibrary.cmake): the
# program needs it for the version check, downloads and uploads, the tools only for type
# workbooks given by a web address, so they recommend it.
include(GNUInstallDirs)

# The Maintainer field of the packages. The project has no mail address of its own: whoever
# builds packages for others sets theirs (-DKELVO_PACKAGE_CONTACT="Name <address>"). Without it
# the field says that no one was named, at an address of the reserved domain .invalid, which
# never reaches anyone, rather than one that looks as if it might.
set(KELVO_PACKAGE_CONTACT "Kelvo packager not named <unset@kelvo.invalid>" CACHE STRING
    "Maintainer named in the Debian packages (Name <address>)")

# --- copyright, changelog and man pages ----------------------------------------------------------

set(KELVO_PACKAGE_DOC ${CMAKE_BINARY_DIR}/packagedoc)
add_custom_command(
  OUTPUT ${KELVO_PACKAGE_DOC}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVO_PACKAGE_DOC}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/share/doc/changelog > ${KELVO_PACKAGE_DOC}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/share/doc/changelog
  COMMENT "Compressing the package changelog")
set(KELVO_PACKAGE_DOC_FILES ${KELVO_PACKAGE_DOC}/changelog.gz)

# man page of a program: help2man runs it with --help and --version in the C locale, and adds
# share/man/<program>.h2m (its NAME line, files and pointers to the documentation).
find_program(KELVO_HELP2MAN help2man)
if(NOT KELVO_HELP2MAN)
  message(WARNING "help2man is missing (scripts/setup.sh installs it): no man pages")
endif()
function(kelvo_man_page program)
  if(NOT KELVO_HELP2MAN OR NOT TARGET ${program})
    return()
  endif()
  set(page ${KELVO_PACKAGE_DOC}/${program}.1)
  set(include ${PROJECT_SOURCE_DIR}/share/man/${program}.h2m)
  # help2man reads the help through a program of the same name that leaves out the lines that
  # go on the usage line (further usage forms, a long form wrapped), which it would take into the
  # description: the page's SYNOPSIS in the .h2m file gives every form.
  set(reader ${KELVO_PACKAGE_DOC}/help/${program})
  file(GENERATE OUTPUT ${reader}
       CONTENT "#!/bin/sh\n\"$<TARGET_FILE:${program}>\" \"$@\" | awk 'usage && /^ / { next } { usage = /^Usage:/ } 1'\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                        WORLD_EXECUTE)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVO_PACKAGE_DOC}
    # A sanitizer build's leak check has nothing to say about --help.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 --unset=DISPLAY
            --unset=WAYLAND_DISPLAY
            ${KELVO_HELP2MAN} --no-info --locale=C.UTF-8 --section=1 --manual=Kelvo
            --source=Kelvo --include=${include} --output=${page} ${reader}
    COMMAND gzip -9nf ${page}
    DEPENDS ${program} ${include}
    COMMENT "Making the man page of ${program}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY KELVO_MAN_PAGES ${page}.gz)
endfunction()

foreach(program kelvo-rate kelvo-macro kelvo kelvo-view)
  kelvo_man_page(${program})
endforeach()
get_property(KELVO_MAN_PAGES GLOBAL PROPERTY KELVO_MAN_PAGES)
add_custom_target(kelvo_package_doc ALL DEPENDS ${KELVO_PACKAGE_DOC_FILES} ${KELVO_MAN_PAGES})

set(KELVO_COMPONENT_PACKAGES tools:kelvo-tools)
if(KELVO_BUILD_GUI)
  list(APPEND KELVO_COMPONENT_PACKAGES gui:kelvo)
endif()
foreach(pair IN LISTS KELVO_COMPONENT_PACKAGES)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 component)
  list(GET pair 1 package)
  install(FILES ${PROJECT_SOURCE_DIR}/share/doc/copyright ${KELVO_PACKAGE_DOC}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
# The README beside the pages of docs/, which it points to; the type library's keys and units
# (data/README.md) beside them as typelib.md.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvo-tools
        COMPONENT tools)
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvo-tools
        RENAME typelib.md COMPONENT tools)
foreach(page IN LISTS KELVO_MAN_PAGES)
  get_filename_component(name ${page} NAME)
  if(name MATCHES "^kelvo(-view)?\\.1")
    set(component gui)
  else()
    set(component tools)
  endif()
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endforeach()

# --- the packages ---------------------------------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tools)
if(KELVO_BUILD_GUI)
  list(APPEND CPACK_COMPONENTS_ALL gui)
endif()
set(CPACK_PACKAGE_NAME kelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KELVO_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(KELVO_CURL_DEPENDENCY "${KELVO_CURL_PACKAGE} (>= ${KELVO_CURL_MIN_VERSION})")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME kelvo-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_RECOMMENDS "${KELVO_CURL_DEPENDENCY}")
# The summary and the lines of the description, each within 80 characters.
string(CONCAT CPACK_COMPONENT_TOOLS_DESCRIPTION
    "power cable ratings after IEC 60287 on the command line\n"
    "Kelvo computes the conductor temperatures and the permissible currents of\n"
    "power cables in the ground and in air after IEC 60287. This package holds\n"
    "its command-line programs, which need no display: kelvo-rate computes\n"
    "locations, in batches, as text, JSON or CSV; kelvo-macro runs Kelvo's macros\n"
    "on a location. The cable type library, sample locations and the\n"
    "documentation come with them.")

set(CPACK_DEBIAN_GUI_PACKAGE_NAME kelvo)
set(CPACK_COMPONENT_GUI_DEPENDS tools)
set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS "${KELVO_CURL_DEPENDENCY}")
# They make the desktop integration take effect: the file types are registered and xdg-mime
# names the launcher for location files.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "xdg-utils, desktop-file-utils, shared-mime-info")
string(CONCAT CPACK_COMPONENT_GUI_DESCRIPTION
    "temperatures and permissible currents of power cables after IEC 60287\n"
    "Kelvo draws locations of power cables (circuits, heat sources, ducts and duct\n"
    "banks in the ground or in air) and computes their conductor temperatures or\n"
    "permissible currents after IEC 60287, with transients, heat maps, reports and\n"
    "macros, in windows. The command-line programs are in kelvo-tools.")
include(CPack)
