# On Windows the blackletter face travels beside the program file, with its licence: a Windows
# machine lacks it, and the program loads it from there itself. Debian's package brings it
# everywhere else.
set(VSK_BLACKLETTER_FONT /usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf
    CACHE FILEPATH "The blackletter face that stands in for the decorative one (Debian's fonts-blankenburg)")
set(VSK_BLACKLETTER_LICENCE /usr/share/doc/fonts-blankenburg/copyright
    CACHE FILEPATH "Its licence (Debian's copyright file of fonts-blankenburg)")

# Copies the face and its licence beside target's program file after each build.
function(vsk_bundle_fonts target)
  if(NOT WIN32)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VSK_BLACKLETTER_FONT} $<TARGET_FILE_DIR:${target}>/Blankenburg_UNZ1A.ttf
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VSK_BLACKLETTER_LICENCE}
            $<TARGET_FILE_DIR:${target}>/Blankenburg_UNZ1A-copyright.txt
    VERBATIM)
endfunction()

# Qt's own texts in German (the file dialog, the standard buttons) travel beside the program file
# on Windows too; they are the same files on every system (Debian's qt6-translations-l10n).
set(VSK_QT_GERMAN_TEXTS /usr/share/qt6/translations/qtbase_de.qm
    CACHE FILEPATH "Qt's German translation (Debian's qt6-translations-l10n)")
function(vsk_bundle_qt_texts target)
  if(NOT WIN32)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VSK_QT_GERMAN_TEXTS} $<TARGET_FILE_DIR:${target}>/qtbase_de.qm
    VERBATIM)
endfunction()
