#pragma once
// The base of the friends screen's four list panels.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "social/IRelationshipsView.h"

/// A list of the tab bar: shown redrawn, hidden by switching its object off.
class ListPanel : public engine::Component, public virtual IListView {
 public:
  engine::Handle<engine::GameObject> m_ParentTransform;  // where the rows go
  float rowStep = 0;                                    // px from one row to the next

  void Show() override;
  void Hide() override;
  void Refresh() override = 0;

 protected:
  /// Destroys every row of `rows` and empties it.
  template <class Row>
  static void DestroyRows(std::vector<engine::Handle<Row>>& rows) {
    for (engine::Handle<Row>& row : rows)
      if (row) DestroyRow(row->gameObject());
    rows.clear();
  }
  /// A new row from `made` under m_ParentTransform, `index` steps of rowStep down, and its
  /// `Row`; nullptr, with an error in the log naming `list`, when the template does not give one.
  template <class Row>
  Row* MakeRow(const engine::ObjectTemplate& made, int index, const char* list) {
    engine::GameObject* row = made ? made.InstantiateUnder(m_ParentTransform.get()) : nullptr;
    Row* component = row ? row->GetComponent<Row>() : nullptr;
    if (!component) {
      engine::Debug::LogError("Friends: the row template of {} makes no row", list);
      return nullptr;
    }
    PlaceRow(*row, index);
    return component;
  }

 private:
  void PlaceRow(engine::GameObject& row, int index) const;
  static void DestroyRow(engine::GameObject& row);
};
