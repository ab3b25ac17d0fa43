#pragma once
// A unit of work on a connection: everything done between construction and commit() is
// kept together, and undone when the transaction ends without commit (on an exception).
// Built on savepoints, so it also nests inside a transaction already running.

struct sqlite3;

namespace tk::data {

class Transaction {
public:
    explicit Transaction(sqlite3* database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    sqlite3* m_database;
    bool m_done { false };
};

} // namespace tk::data
