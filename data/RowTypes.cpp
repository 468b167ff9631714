/*
 * Builds one record of function pointers per row type, so that code holding just a type name can
 * read, write, count, resolve and walk its rows. The Entry template turns a holder type into such
 * a record, and AllRowTypes gathers the records into one shared list that both lookups scan.
 * Reading makes a new holder, while the operations on an existing holder receive the base type and
 * cast back to the type they were built for.
 */
#include "data/RowTypes.h"

#include "data/RowSimdJson.h"

#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "data/WeaponEntryDataClass.h"
#include "data/DeviceDataClass.h"
#include "data/TansferNeedDataClass.h"
#include "data/UpAttributesClass.h"
#include "data/UpgradDataClass.h"
#include "data/EnemyDataClass.h"
#include "data/WaveChildDataClass.h"
#include "data/WaveDataClass.h"
#include "data/LevelDataClass.h"
#include "data/LevelStageRewardDataClass.h"
#include "data/TuYangEnemysDataClass.h"
#include "data/AutoIncomeDataClass.h"
#include "data/SkillDataClass.h"
#include "data/SkillTriggerDataClass.h"
#include "data/PassiveSkillDataClass.h"
#include "data/GroupSkillDataClass.h"
#include "data/JobDataClass.h"
#include "data/TalentDataClass.h"
#include "data/GeniusDataClass.h"
#include "data/TechnologyDataClass.h"
#include "data/TraitsDataClass.h"
#include "data/RecommTalentDataClass.h"
#include "data/Rune_GemDataClass.h"
#include "data/Rune_SetDataClass.h"
#include "data/Rune_GemAddSetDataClass.h"
#include "data/ItemDataClass.h"
#include "data/StoreItemDataClass.h"
#include "data/TaskDataClass.h"
#include "data/DialogueDataClass.h"
#include "data/RoleChatDataClass.h"
#include "data/DailyPackageDataClass.h"
#include "data/ChoiceDetailDataClass.h"
#include "data/MyDataClass.h"
#include "data/StringStringDataClass.h"

namespace {

// Tells holder references apart from plain fields at compile time.
template <class H>
struct IsRef : std::false_type {};
template <class H>
struct IsRef<TavuEngine::HolderRef<H>> : std::true_type {};

// HolderT must supply RowType, TableType and kTypeName; the rest of the record follows from them.
// None of the lambdas captures anything, which is what lets them convert to the plain function
// pointers of RowTypeInfo.
template <class HolderT>
RowTypeInfo Entry() {
  using Row = typename HolderT::RowType;
  using TableT = typename HolderT::TableType;
  RowTypeInfo info{};
  info.rowName = Row::kRowName;
  info.tableName = TableT::kTypeName;
  info.holderName = HolderT::kTypeName;
  info.fieldCount = Row::kFieldCount;
  info.fields = &TavuEngine::Fields<Row>;
  info.read = [](const nlohmann::json& asset, std::string assetName) -> std::shared_ptr<TavuEngine::DataTableObject> {
    return TavuEngine::ReadHolder<HolderT>(asset, std::move(assetName));
  };
  info.readQuick = [](const simdjson::dom::element& asset,
                      std::string assetName) -> std::shared_ptr<TavuEngine::DataTableObject> {
    return TavuEngine::simd::ReadHolder<HolderT>(asset, std::move(assetName));
  };
  info.write = [](const TavuEngine::DataTableObject& holder) {
    // The cast gives null when the holder is of another type, and the tests run from holder to
    // table to rows so that no null pointer is followed.
    auto* typed = dynamic_cast<const HolderT*>(&holder);
    if (!typed || !typed->Table || !typed->Table->Rows) return nlohmann::ordered_json::array();
    return TavuEngine::WriteRows(*typed->Table->Rows);
  };
  info.rowCount = [](const TavuEngine::DataTableObject& holder) {
    auto* typed = dynamic_cast<const HolderT*>(&holder);
    // -1 keeps a missing row array apart from an empty one, which gives 0.
    if (!typed || !typed->Table || !typed->Table->Rows) return -1;
    return static_cast<int>(typed->Table->Rows->size());
  };
  info.resolve = [](TavuEngine::DataTableObject& holder, const TavuEngine::HolderResolver& resolver) {
    auto* typed = dynamic_cast<HolderT*>(&holder);
    if (!typed || !typed->Table || !typed->Table->Rows) return;
    TavuEngine::ResolveReferences(*typed->Table->Rows, TableT::kTypeName, resolver);
  };
  info.references = [](const TavuEngine::DataTableObject& holder,
                       const std::function<void(int, const char*, const std::string&, const char*)>& visit) {
    auto* typed = dynamic_cast<const HolderT*>(&holder);
    if (!typed || !typed->Table || !typed->Table->Rows) return;
    // Counts every row, including those without references, so the number passed to visit is the
    // row's position in the table.
    int index = 0;
    for (const Row& row : *typed->Table->Rows) {
      row.VisitFields([&](const char* name, const auto& field) {
        using F = std::decay_t<decltype(field)>;
        // Target is worked out from the type alone: decltype does not evaluate *field.asset, so a
        // reference that is still unresolved can be visited too.
        if constexpr (IsRef<F>::value) {
          using Target = std::decay_t<decltype(*field.asset)>;
          // The text "0" means no reference, just as an empty name does, so neither reaches visit.
          if (!field.name.empty() && field.name != "0") visit(index, name, field.name, Target::kTypeName);
        }
      });
      ++index;
    }
  };
  return info;
}

}  // namespace

// Built on the first call and kept until the program ends, so the pointers that the lookups return
// stay valid. A new row type needs an Entry line here, or neither lookup will find it.
const std::vector<RowTypeInfo>& AllRowTypes() {
  static const std::vector<RowTypeInfo> types = {
      Entry<TankDataClassObject>(),
      Entry<WeaponDataClassObject>(),
      Entry<WeaponEntryDataClassObject>(),
      Entry<DeviceDataClassObject>(),
      Entry<TansferNeedDataClassObject>(),
      Entry<UpAttributesClassObject>(),
      Entry<UpgradDataClassObject>(),
      Entry<EnemyDataClassObject>(),
      Entry<WaveChildDataClassObject>(),
      Entry<WaveDataClassObject>(),
      Entry<LevelDataClassObject>(),
      Entry<LevelStageRewardDataClassObject>(),
      Entry<TuYangEnemysDataClassObject>(),
      Entry<AutoIncomeDataClassObject>(),
      Entry<SkillDataClassObject>(),
      Entry<SkillTriggerDataClassObject>(),
      Entry<PassiveSkillDataClassObject>(),
      Entry<GroupSkillDataClassObject>(),
      Entry<JobDataClassObject>(),
      Entry<TalentDataClassObject>(),
      Entry<GeniusDataClassObject>(),
      Entry<TechnologyDataClassObject>(),
      Entry<TraitsDataClassObject>(),
      Entry<RecommTalentDataClassObject>(),
      Entry<Rune_GemDataClassObject>(),
      Entry<Rune_SetDataClassObject>(),
      Entry<Rune_GemAddSetDataClassObject>(),
      Entry<ItemDataClassObject>(),
      Entry<StoreItemDataClassObject>(),
      Entry<TaskDataClassObject>(),
      Entry<DialogueDataClassObject>(),
      Entry<RoleChatDataClassObject>(),
      Entry<DailyPackageDataClassObject>(),
      Entry<ChoiceDetailDataClassObject>(),
      Entry<MyDataClassObject>(),
      Entry<StringStringDataClassObject>(),
  };
  return types;
}

const RowTypeInfo* FindRowTypeByHolder(std::string_view holderName) {
  for (const RowTypeInfo& t : AllRowTypes())
    if (holderName == t.holderName) return &t;
  return nullptr;
}

// Takes the row's own name, such as TankDataClass, where FindRowTypeByHolder takes
// TankDataClassObject.
const RowTypeInfo* FindRowType(std::string_view rowName) {
  for (const RowTypeInfo& t : AllRowTypes())
    if (rowName == t.rowName) return &t;
  return nullptr;
}
