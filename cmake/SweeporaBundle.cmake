# The bundle folder has the shape of a macOS application bundle so that every path the
# system derives from its bundle is the same on every platform.
function(sweepora_bundle_layout product company)
  set(bundle ${PROJECT_BINARY_DIR}/${product}.app)
  set(SWEEPORA_PRODUCT ${product} PARENT_SCOPE)
  set(SWEEPORA_COMPANY ${company} PARENT_SCOPE)
  set(SWEEPORA_BUNDLE_DIR ${bundle} PARENT_SCOPE)
  set(SWEEPORA_APP_DIR ${bundle}/Contents/MacOS PARENT_SCOPE)
  set(SWEEPORA_BROKER_DIR ${bundle}/Contents/XPCServices/${product}XPCService.xpc/Contents/MacOS PARENT_SCOPE)
  set(SWEEPORA_HELPER_DIR ${bundle}/Contents/Library/LaunchServices PARENT_SCOPE)
  set(SWEEPORA_HELPER_NAME com.${company}.${product}.HelperTool PARENT_SCOPE)
  set(SWEEPORA_RESOURCES_DIR ${bundle}/Contents/Resources PARENT_SCOPE)
endfunction()

# Places an executable target at its position inside the bundle.
function(sweepora_bundle_executable target dir name)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${dir}
    OUTPUT_NAME ${name})
  add_dependencies(${target} sweepora_resources)
endfunction()

# Lays out a further product's bundle beside the first: the same executables under the product's
# names, its Info.plist (brand and product keys) and the shipped resources renamed for it.
function(sweepora_brand_bundle product company)
  set(first_product ${SWEEPORA_PRODUCT})
  set(first_company ${SWEEPORA_COMPANY})
  string(TOLOWER ${first_product}.${first_company}.example from_host)
  string(TOLOWER ${product}.${company}.example to_host)
  set(bundle ${PROJECT_BINARY_DIR}/${product}.app)
  set(SWEEPORA_PRODUCT ${product})
  set(SWEEPORA_COMPANY ${company})
  configure_file(${PROJECT_SOURCE_DIR}/Resources/Info.plist.in ${bundle}/Contents/Info.plist @ONLY)
  set(broker ${bundle}/Contents/XPCServices/${product}XPCService.xpc/Contents/MacOS/${product}XPCService)
  set(helper ${bundle}/Contents/Library/LaunchServices/com.${company}.${product}.HelperTool)
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Resources/Bundle/*)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${product}-resources.stamp
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/Resources/Bundle -DDEST=${bundle}/Contents/Resources
            -DFROM_PRODUCT=${first_product} -DTO_PRODUCT=${product}
            -DFROM_COMPANY=${first_company} -DTO_COMPANY=${company} -DFROM_HOST=${from_host} -DTO_HOST=${to_host}
            -P ${PROJECT_SOURCE_DIR}/cmake/SweeporaBrandResources.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/${product}-resources.stamp
    DEPENDS ${resource_files} ${PROJECT_SOURCE_DIR}/cmake/SweeporaBrandResources.cmake
    COMMENT "Laying out the ${product} bundle resources")
  add_custom_target(sweepora_bundle_${product} ALL
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${product}-resources.stamp
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:sweepora_app> ${bundle}/Contents/MacOS/${product}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:sweepora_broker> ${broker}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:sweepora_helper> ${helper}
    COMMENT "Placing the ${product} executables")
  add_dependencies(sweepora_bundle_${product} sweepora_app sweepora_broker sweepora_helper)
endfunction()
