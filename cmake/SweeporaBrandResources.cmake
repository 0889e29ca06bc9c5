# Lays out the resources of a further product: the shipped resources with every table named after
# the first product renamed to the new product key, and the brand's links in the settings table.
#   cmake -DSOURCE=<Resources/Bundle> -DDEST=<Contents/Resources> -DFROM_PRODUCT=Sweepora
#         -DTO_PRODUCT=<product> -DFROM_COMPANY=velmora -DTO_COMPANY=<company>
#         -DFROM_HOST=sweepora.velmora.example -DTO_HOST=<host> -P SweeporaBrandResources.cmake
file(REMOVE_RECURSE ${DEST})
file(COPY ${SOURCE}/ DESTINATION ${DEST})
file(GLOB tables RELATIVE ${DEST} ${DEST}/${FROM_PRODUCT}*)
foreach(table ${tables})
  string(REPLACE ${FROM_PRODUCT} ${TO_PRODUCT} renamed ${table})
  file(RENAME ${DEST}/${table} ${DEST}/${renamed})
endforeach()
set(settings ${DEST}/${TO_PRODUCT}Setting.plist)
file(READ ${settings} text)
string(REPLACE "<key>${FROM_COMPANY}" "<key>${TO_COMPANY}" text "${text}")
string(REPLACE "${FROM_HOST}" "${TO_HOST}" text "${text}")
string(REPLACE "<string>${FROM_PRODUCT}</string>" "<string>${TO_PRODUCT}</string>" text "${text}")
file(WRITE ${settings} "${text}")
