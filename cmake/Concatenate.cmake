# cmake -DOUTPUT=<file> -DINPUTS=<file>|<file>... -P Concatenate.cmake
# Writes the inputs one after the other into OUTPUT (the page's lazily fetched share.js).
string(REPLACE "|" ";" inputs "${INPUTS}")
file(WRITE ${OUTPUT} "")
foreach(input IN LISTS inputs)
  file(READ ${input} text)
  file(APPEND ${OUTPUT} "${text}")
endforeach()
