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
