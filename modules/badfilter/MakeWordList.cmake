# cmake -DIN=words.txt -DOUT=filter.bcd -P MakeWordList.cmake
# Writes the filter's word list file: the format line, then the words.
file(READ ${IN} _words)
file(WRITE ${OUT} "ZBCD 1\n${_words}")
