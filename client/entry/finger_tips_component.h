#pragma once
// The tutorial's pointing fingers: at a named object or a given one (the
// finger follows it), at a world position with a scale (optionally keyed by
// a board cell), or at a local position inside its window. While the engine
// keeps it, it is the mapper's IFingerTips, and it follows the tree property
// "Gui.FingerTips". Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "client/viewobjects/tutorial_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "game/board/effect_service_seams.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi {

class FingerTipsComponent : public Engine::ComponentBase<FingerTipsComponent, Vessa::Rez::RezBehaviour>,
                            public IFingerTips {
public:
  std::string_view TypeName() const override { return "FingerTipsComponent"; }

  Engine::Ref<Engine::SceneObject> GuideFingerWindow;
  Engine::Ref<Engine::SceneObject> FingerPrefab;

  // At the active object of that name or path; null when there is none.
  Engine::SceneObject* ShowFingerTips(std::string_view target, float offsetX, float offsetY);
  // At obj plus the offset, following it; null for a null obj.
  Engine::SceneObject* ShowFingerTips(Engine::SceneObject* obj, float offsetX, float offsetY);
  Engine::SceneObject* ShowFingerTips(Engine::Vector3 position, float scale) override;
  Engine::SceneObject* ShowFingerTips(Engine::Vector3 position, std::int32_t u, std::int32_t v,
                                      float scale) override;
  // At a local position inside the window, at the template's scale.
  Engine::SceneObject* ShowFingerTipsLocal(Engine::Vector3 position);
  int Count() const { return static_cast<int>(fingers_.size()); }
  bool RemovePosition(std::int32_t u, std::int32_t v) override;
  void ClearFingers();
  void Close() override;
  bool IsOpen() const { return isOpen_; }
  void SetIsOpen(bool open) { isOpen_ = open; }
  // Whether the window's image catches touches.
  void SetCanRayCast(bool value);

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  Engine::SceneObject* NewFinger();
  void OnFingerTipsChanged(const std::shared_ptr<ClientModel::FingerTipsVo>& vo);

  bool isOpen_ = false;
  std::vector<Engine::Ref<Engine::SceneObject>> fingers_;
  std::map<std::pair<std::int32_t, std::int32_t>, Engine::Ref<Engine::SceneObject>> fingersByUV_;
  std::shared_ptr<IFingerTips> service_;
};

}  // namespace Vavovi
