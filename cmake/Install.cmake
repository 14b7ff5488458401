# Installing the suite: the program folder (programs, manual, samples) under lib/, the commands on
# the PATH as links into it, desktop entries, icons and AppStream metadata; and a Debian package
# made with CPack (`cpack --config build/app/CPackConfig.cmake`, or ./package).
#
# The programs find their program folder from their own resolved path, so a link in /usr/bin
# keeps /usr/lib/vrparcel as the program folder and ~/.config/vrparcel as the per-user folder.
include(GNUInstallDirs)

set(VR_PROGRAM_FOLDER_NAME vrparcel)
set(VR_INSTALL_PROGRAM_FOLDER ${CMAKE_INSTALL_LIBDIR}/${VR_PROGRAM_FOLDER_NAME})
set(VR_PROGRAMS vrparcel ${VR_KIND_PROGRAMS} vrparcel-print vrparcel-key vrnames)
set(VR_APP_ID jp.vorelle.vrparcel)
# ジッパロ, the postal-code search, with the national postal-code list it and the editors read.
list(APPEND VR_PROGRAMS vrzip)
# セイカル, the delivery notes and invoices the editors hand their waybills to.
list(APPEND VR_PROGRAMS vrinvoice)

foreach(program IN LISTS VR_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${VR_INSTALL_PROGRAM_FOLDER})
    # A relative link, so that the package installs into any root.
    set(link ${CMAKE_BINARY_DIR}/install-links/${program})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
    file(CREATE_LINK ../${CMAKE_INSTALL_LIBDIR}/${VR_PROGRAM_FOLDER_NAME}/${program} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/resources/manual/vrparcel.htm
        DESTINATION ${VR_INSTALL_PROGRAM_FOLDER} OPTIONAL)
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/postal-codes.dat
        DESTINATION ${VR_INSTALL_PROGRAM_FOLDER})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/samples/
        DESTINATION ${VR_INSTALL_PROGRAM_FOLDER}/samples FILES_MATCHING PATTERN "*.txt")

file(GLOB desktop_entries ${CMAKE_SOURCE_DIR}/packaging/*.desktop)
install(FILES ${desktop_entries} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
file(GLOB icons ${CMAKE_SOURCE_DIR}/packaging/icons/*.svg)
install(FILES ${icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Each waybill kind's editor: a desktop entry made from its row in kinds/kinds.cmake, and the
# icon in its program's folder.
foreach(kind IN LISTS VR_KINDS)
  set(VR_PROGRAM ${VR_KIND_${kind}_PROGRAM})
  set(VR_FORM ${VR_KIND_${kind}_FORM})
  set(VR_CAPTION ${VR_KIND_${kind}_CAPTION})
  set(entry ${CMAKE_BINARY_DIR}/packaging/jp.vorelle.${VR_PROGRAM}.desktop)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/editor.desktop.in ${entry} @ONLY)
  install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/apps/${VR_PROGRAM}/icon.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME jp.vorelle.${VR_PROGRAM}.svg)
endforeach()
# The metainfo names every editor's form and command.
set(forms)
set(VR_KIND_BINARIES "")
foreach(kind IN LISTS VR_KINDS)
  list(APPEND forms ${VR_KIND_${kind}_FORM})
  string(APPEND VR_KIND_BINARIES "\n    <binary>${VR_KIND_${kind}_PROGRAM}</binary>")
endforeach()
list(JOIN forms "、" VR_KIND_FORMS)
set(numerals 零 一 二 三 四 五 六 七 八 九)
list(LENGTH VR_KINDS count)
list(GET numerals ${count} VR_KIND_COUNT)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${VR_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian's documentation folder: the copyright, the changelog compressed as policy asks, and the
# manual for those who look for it there.
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND gzip -n -9 -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(vr_changelog ALL DEPENDS ${changelog_gz})
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${VR_PROGRAM_FOLDER_NAME})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${docdir})
install(FILES ${changelog_gz} DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VR_PROGRAM_FOLDER_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vorelle")
set(CPACK_PACKAGE_CONTACT "Vorelle <support@vorelle.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "parcel waybill editors for pre-printed continuous forms")
# The synopsis is the summary above; these are the lines of the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fills in and prints Japanese parcel waybills on the carrier's pre-printed\n"
    "continuous multi-part forms: cash-on-delivery, ordinary and freight-collect\n"
    "editors, a launcher, and vrparcel-print for printing saved waybills without\n"
    "a window.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vorelle.example/")
# The shared libraries' packages are found by dpkg-shlibdeps. Qt loads its window-system plugins
# and the form typefaces at run time, and the editors open libcups only when they first ask the
# print server, which no library link shows, so those are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho, libcups2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
