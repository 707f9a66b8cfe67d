# cmake -DBUILD=<build folder> -DTREE=<folder> -P install_tree.cmake
# A fresh tree each run, so a file dropped from the install rules is missed.
file(REMOVE_RECURSE ${TREE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${TREE}/usr
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${TREE} failed (${result})")
endif()
