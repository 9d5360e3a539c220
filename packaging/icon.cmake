# SPDX-License-Identifier: GPL-3.0-or-later
# The program icon: one SVG, and PNG sizes rendered from it at build time
# (rsvg-convert, Debian package librsvg2-bin). The PNGs go into the program as
# a Qt resource (the window icon) and are installed into the hicolor theme.
set(KELVORN_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/icons/kelvorn.svg)
set(KELVORN_ICON_SIZES 16 22 24 32 48 64 128 256)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Renders the PNGs into the calling folder's build folder and compiles them
# into TARGET as the resources ":/kelvorn/icons/kelvorn-<size>.png". The
# folder is kept in the global property KELVORN_ICON_DIR for the install rules.
function(kelvorn_add_icon_resource target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(pngs)
  foreach(size IN LISTS KELVORN_ICON_SIZES)
    set(png ${dir}/kelvorn-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${KELVORN_ICON_SVG}
      DEPENDS ${KELVORN_ICON_SVG}
      COMMENT "Rendering the ${size} pixel icon"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  qt_add_resources(${target} kelvorn_icon PREFIX /kelvorn/icons BASE ${dir} FILES ${pngs}
                   OUTPUT_TARGETS resource_targets)
  # A static library's resources are a target of their own, built as strictly.
  foreach(resource_target IN LISTS resource_targets)
    target_link_libraries(${resource_target} PRIVATE kelvorn_build_flags)
  endforeach()
  set_property(GLOBAL PROPERTY KELVORN_ICON_DIR ${dir})
endfunction()
