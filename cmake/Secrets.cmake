# Keys and signing secrets are build settings, never source. They are read from the file that VOZ_SECRETS names; a
# secret that is not there yet is drawn at random, which serves a local game because the sandbox is built with the same.
set(config $ENV{XDG_CONFIG_HOME})
if(NOT config)
    set(config $ENV{HOME}/.config)
endif()
set(VOZ_SECRETS ${config}/voz/secrets.cmake CACHE FILEPATH "The file that holds the build's keys and signing secrets")

function(voz_secret name length)
    include(${VOZ_SECRETS} OPTIONAL)
    if(NOT DEFINED ${name})
        execute_process(COMMAND openssl rand -hex ${length} OUTPUT_VARIABLE digits COMMAND_ERROR_IS_FATAL ANY)
        string(SUBSTRING ${digits} 0 ${length} ${name})
        file(APPEND ${VOZ_SECRETS} "set(${name} \"${${name}}\")\n")
        file(CHMOD ${VOZ_SECRETS} PERMISSIONS OWNER_READ OWNER_WRITE)
    endif()
    set(${name} "${${name}}" PARENT_SCOPE)
endfunction()

file(LOCK ${VOZ_SECRETS}.lock GUARD FILE)
voz_secret(LOGIN_SECRET 12)
voz_secret(PAYMENT_SECRET 31)
voz_secret(PUZZLE_SECRET 31)
voz_secret(CIPHER_KEY 16)
voz_secret(TEXTURE_KEY 32) # hexadecimal digits
string(REGEX REPLACE "(........)" "0x\\1, " TEXTURE_KEY_PARTS ${TEXTURE_KEY})

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VOZ_SECRETS})
configure_file(${CMAKE_CURRENT_LIST_DIR}/Secrets.h.in ${VOZ_GENERATED_DIR}/Secrets.h @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
