# The bundle folder has the shape of a macOS application bundle so that every path the
# system derives from its bundle is the same on every platform.
# The application picks its broker by its product key alone, so the broker and the helper are
# named by the product's service prefix, whatever the bundle's brand.
function(sweepora_service_prefix product out)
  if(product STREQUAL "Sweepora")
    set(${out} com.velmora.Sweepora PARENT_SCOPE)
  elseif(product STREQUAL "SweeporaZelvar")
    set(${out} com.tarnwell.Sweepora PARENT_SCOPE)
  elseif(product STREQUAL "LumivexPro")
    set(${out} com.kestrova.LumivexPro PARENT_SCOPE)
  else()
    message(FATAL_ERROR "The product ${product} has no broker service")
  endif()
endfunction()

function(sweepora_bundle_layout product company)
  set(bundle ${PROJECT_BINARY_DIR}/${product}.app)
  sweepora_service_prefix(${product} prefix)
  set_property(GLOBAL APPEND PROPERTY SWEEPORA_BUNDLES ${bundle})
  set(SWEEPORA_PRODUCT ${product} PARENT_SCOPE)
  set(SWEEPORA_COMPANY ${company} PARENT_SCOPE)
  set(SWEEPORA_BUNDLE_DIR ${bundle} PARENT_SCOPE)
  set(SWEEPORA_APP_DIR ${bundle}/Contents/MacOS PARENT_SCOPE)
  set(SWEEPORA_BROKER_DIR ${bundle}/Contents/XPCServices/${product}XPCService.xpc/Contents/MacOS PARENT_SCOPE)
  set(SWEEPORA_HELPER_DIR ${bundle}/Contents/Library/LaunchServices PARENT_SCOPE)
  set(SWEEPORA_BROKER_IDENTIFIER ${prefix}.XPCService PARENT_SCOPE)
  set(SWEEPORA_HELPER_NAME ${prefix}.HelperTool PARENT_SCOPE)
  set(SWEEPORA_RESOURCES_DIR ${bundle}/Contents/Resources PARENT_SCOPE)
endfunction()

# Places an executable target at its position inside the bundle.
function(sweepora_bundle_executable target dir name)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${dir}
    OUTPUT_NAME ${name})
  add_dependencies(${target} sweepora_resources)
endfunction()

# A helper executable that carries `identifier` as its own name: its service, its job's label
# and the name of its installed files.
function(sweepora_helper_executable target identifier)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/HelperTool/main.cpp)
  target_link_libraries(${target} PRIVATE sweepora_helperdaemon)
  target_compile_definitions(${target} PRIVATE SWEEPORA_HELPER_IDENTIFIER="${identifier}" SWEEPORA_HELPER_VERSION="1.0")
endfunction()

# Lays out a further product's bundle beside the first: the same executables under the product's
# names, its Info.plist (brand and product keys), its broker's Info.plist, its own helper and the
# shipped resources renamed for it.
function(sweepora_brand_bundle product company)
  set(first_product ${SWEEPORA_PRODUCT})
  set(first_company ${SWEEPORA_COMPANY})
  string(TOLOWER ${first_product}.${first_company}.example from_host)
  string(TOLOWER ${product}.${company}.example to_host)
  set(bundle ${PROJECT_BINARY_DIR}/${product}.app)
  set_property(GLOBAL APPEND PROPERTY SWEEPORA_BUNDLES ${bundle})
  sweepora_service_prefix(${product} prefix)
  set(SWEEPORA_PRODUCT ${product})
  set(SWEEPORA_COMPANY ${company})
  set(SWEEPORA_BROKER_IDENTIFIER ${prefix}.XPCService)
  configure_file(${PROJECT_SOURCE_DIR}/Resources/Info.plist.in ${bundle}/Contents/Info.plist @ONLY)
  set(xpc ${bundle}/Contents/XPCServices/${product}XPCService.xpc/Contents)
  configure_file(${PROJECT_SOURCE_DIR}/XPCService/Info.plist.in ${xpc}/Info.plist @ONLY)
  set(broker ${xpc}/MacOS/${product}XPCService)
  sweepora_helper_executable(sweepora_helper_${product} ${prefix}.HelperTool)
  sweepora_bundle_executable(sweepora_helper_${product} ${bundle}/Contents/Library/LaunchServices ${prefix}.HelperTool)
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
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:sweepora_createrar> ${bundle}/Contents/Resources/CreateRAR
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:sweepora_pagepreview> ${bundle}/Contents/Resources/PagePreview
    COMMENT "Placing the ${product} executables")
  add_dependencies(sweepora_bundle_${product} sweepora_app sweepora_broker sweepora_helper_${product})
  add_dependencies(sweepora_bundle_${product} sweepora_createrar sweepora_pagepreview)
  set_property(GLOBAL APPEND PROPERTY SWEEPORA_BUNDLE_TARGETS sweepora_bundle_${product})
endfunction()
