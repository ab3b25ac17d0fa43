/*
 * Brackets changes in a savepoint named "change"; when transactions nest, SQLite resolves the
 * shared name to the innermost one, so they must end in reverse order.
 */
#include "toolkit/data/Transaction.h"

#include "toolkit/base/Exception.h"

#include <sqlite3.h>
#include <string>

namespace tk::data {

namespace {

void run(sqlite3* database, const char* sql)
{
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Exception(std::string("Cannot run the transaction: ") + sqlite3_errmsg(database));
}

} // namespace

Transaction::Transaction(sqlite3* database) : m_database(database)
{
    run(m_database, "SAVEPOINT change");
}

Transaction::~Transaction()
{
    if (!m_done) {
        // ROLLBACK TO undoes the changes but keeps the savepoint open, so RELEASE must follow.
        // Errors are ignored because a destructor must not throw.
        sqlite3_exec(m_database, "ROLLBACK TO change", nullptr, nullptr, nullptr);
        sqlite3_exec(m_database, "RELEASE change", nullptr, nullptr, nullptr);
    }
}

void Transaction::commit()
{
    run(m_database, "RELEASE change");
    // Set only after RELEASE succeeds: if it throws, the destructor still rolls back.
    m_done = true;
}

} // namespace tk::data
