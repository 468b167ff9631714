#pragma once
#include <vector>

#include "platform/backend_local/Database.h"

namespace platform::local {

// One step of the schema. Versions rise by one; a step is never edited once
// released: a later change is a new step appended to the list in Schema.cpp.
struct Migration {
  int version;
  const char* name;
  const char* sql;
};

const std::vector<Migration>& SchemaMigrations();

// Applies the steps above the database's version, each in its own transaction.
// Throws DatabaseError when the file is newer than this program.
void MigrateSchema(Database& db);

}  // namespace platform::local
