# Tests of finding carriers: the search engine, the search dialog, the lists and the browse
# dialog.
