# What the project delivers beside the interpreter: the editor files, the
# manual, the install and the package, and the examples of the documents.
add_test(NAME editors/generated
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/editors/check_editor_files.sh
                 $<TARGET_FILE:ostrune_editor_files> ${CMAKE_SOURCE_DIR} $<TARGET_FILE:ostrune>)
add_test(NAME manual/ostrune.1
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/manual/check_manual.sh
                 $<TARGET_FILE:ostrune_editor_files> ${CMAKE_SOURCE_DIR}/man/ostrune.1)
add_test(NAME install/prefix COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/check_install.sh ${CMAKE_BINARY_DIR})
add_test(NAME install/package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/check_package.sh ${CMAKE_BINARY_DIR})
add_test(NAME docs/guide_keywords
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/docs/check_keywords.sh
                 $<TARGET_FILE:ostrune_editor_files> ${CMAKE_SOURCE_DIR}/docs/guide.md)
# Debian's Python, which has the schema checker (scripts/test.sh installs it).
find_program(OSTRUNE_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT OSTRUNE_SYSTEM_PYTHON)
  set(OSTRUNE_SYSTEM_PYTHON python3)
endif()
add_test(NAME editors/vscode_package
         COMMAND ${OSTRUNE_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/editors/check_vscode_package.py ${CMAKE_SOURCE_DIR})
add_test(NAME docs/library_names
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/docs/check_library.py
                 ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/docs/library.md)
set_tests_properties(editors/generated editors/vscode_package manual/ostrune.1 install/prefix install/package docs/guide_keywords
                     docs/library_names
                     PROPERTIES LABELS delivery TIMEOUT 120)

# One test per document, so a document added to docs/ is tested as it lands.
file(GLOB DOCUMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
foreach(document ${DOCUMENTS})
  get_filename_component(document_name ${document} NAME_WE)
  add_test(NAME docs/${document_name}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/docs/run_examples.sh $<TARGET_FILE:ostrune> ${document})
  set_tests_properties(docs/${document_name} PROPERTIES LABELS docs TIMEOUT 300)
endforeach()
