# Tests of the whole-file operations: deleting a record and the two sorts.
