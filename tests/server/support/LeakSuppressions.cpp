// libpqxx 6.4 keeps the result of a statement that a connection broke under (the cut commit of
// PostgresStorage_test) and never frees it; the leak is in the library, once per broken statement.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libpqxx\n";
}
