# Every content/questions/xx.tsv becomes <package>/raw/XX.zip (holding XX.rar), built by
# marlune-questions. The pass phrase and salt are the game's defaults unless the
# configuration file named by MARLUNE_QUESTIONS_CONFIG, or MARLUNE_DB_PASSPHRASE and
# MARLUNE_DB_SALT in the build's environment, set others: the game must then be given
# the same.
set(MARLUNE_QUESTIONS_CONFIG "" CACHE FILEPATH
  "marlune.conf whose db_passphrase and db_salt the packaged question databases use")

file(GLOB question_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/questions/*.tsv")
set(question_archives "")
set(question_config_args "")
if(MARLUNE_QUESTIONS_CONFIG)
  set(question_config_args --config "${MARLUNE_QUESTIONS_CONFIG}")
endif()
foreach(src ${question_sources})
  get_filename_component(code "${src}" NAME_WE)
  string(TOUPPER "${code}" code)
  set(out "${MARLUNE_PACKAGE_DIR}/raw/${code}.zip")
  add_custom_command(OUTPUT "${out}"
    COMMAND marlune-questions ${question_config_args} build "${src}" --out "${MARLUNE_PACKAGE_DIR}/raw"
    DEPENDS "${src}" marlune-questions ${MARLUNE_QUESTIONS_CONFIG}
    COMMENT "Question database ${code}.zip"
    VERBATIM)
  list(APPEND question_archives "${out}")
endforeach()
add_custom_target(marlune_questions ALL DEPENDS ${question_archives})
add_dependencies(marlune_package marlune_questions)
