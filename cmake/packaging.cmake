# Packages made by CPack in the build folder: `cpack -G DEB` and
# `cpack -G TGZ`.  Both hold what `cmake --install` puts under /usr.
set(ZARN_MAINTAINER "zarn maintainers <maintainers@zarn.invalid>"
    CACHE STRING "Maintainer field of the packages")

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "zarn")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT ${ZARN_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZARN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "zarn sets the modification time of each LHA archive (.lzh, plain or
behind a self-extractor) to the time of its newest member, its oldest,
or one picked at a question. It only reads the archives.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library dependencies come from dpkg-shlibdeps where it is installed
# (dpkg-dev); without it the package names none.
find_program(ZARN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZARN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
