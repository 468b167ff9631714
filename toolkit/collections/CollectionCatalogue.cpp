/*
 * Builds a table of collection classes from the macro kind lists and looks entries up by type
 * name. Entries() fills it through Register() on its first call, and Find() scans that same table
 * from the front. The table is const from then on, so the pointers Find() hands out stay valid
 * until static destruction.
 */
#include "toolkit/collections/CollectionCatalogue.h"

namespace TavuEngine::Collections {

namespace {

template <class C>
CollectionCatalogue::Entry EntryOf(CollectionKind kind) {
  return {&typeOf<C>(), kind, [] { return std::make_unique<StoredCollectionOf<C>>(); }};
}

std::vector<CollectionCatalogue::Entry> Register() {
  std::vector<CollectionCatalogue::Entry> entries;
// The pasted name and the enum value come from one argument: Int with Array gives
// EntryOf<IntArray>(CollectionKind::Array).
#define TAVU_REGISTER(Word, Type, Collection) entries.push_back(EntryOf<Word##Collection>(CollectionKind::Collection));
#define TAVU_REGISTER_ARRAY(Word, Type) TAVU_REGISTER(Word, Type, Array)
#define TAVU_REGISTER_LIST(Word, Type) TAVU_REGISTER(Word, Type, List)
#define TAVU_REGISTER_QUEUE(Word, Type) TAVU_REGISTER(Word, Type, Queue)
#define TAVU_REGISTER_STACK(Word, Type) TAVU_REGISTER(Word, Type, Stack)
#define TAVU_REGISTER_DICTIONARY(KeyWord, Key, ValueWord, Value) \
  entries.push_back(EntryOf<KeyWord##ValueWord##Dictionary>(CollectionKind::Dictionary));
  // The list kinds are expanded three times below, so a kind added there gains a list, a queue and
  // a stack together.
  TAVU_ARRAY_KINDS(TAVU_REGISTER_ARRAY)
  TAVU_LIST_KINDS(TAVU_REGISTER_LIST)
  TAVU_LIST_KINDS(TAVU_REGISTER_QUEUE)
  TAVU_LIST_KINDS(TAVU_REGISTER_STACK)
  TAVU_DICTIONARY_KINDS(TAVU_REGISTER_DICTIONARY)
#undef TAVU_REGISTER
#undef TAVU_REGISTER_ARRAY
#undef TAVU_REGISTER_LIST
#undef TAVU_REGISTER_QUEUE
#undef TAVU_REGISTER_STACK
#undef TAVU_REGISTER_DICTIONARY
  return entries;
}

}  // namespace

const std::vector<CollectionCatalogue::Entry>& CollectionCatalogue::Entries() {
  static const std::vector<Entry> entries = Register();
  return entries;
}

const CollectionCatalogue::Entry* CollectionCatalogue::Find(std::string_view name) {
  for (const Entry& e : Entries())
    if (e.type->Name == name) return &e;
  return nullptr;
}

}  // namespace TavuEngine::Collections
