/*
 * Points the player at pieces on the board: it sets their views to the highlight order, may show a
 * finger over them, and then darkens the screen. Which pieces were lit is not remembered, so
 * cancelling sweeps one layer, or all three, and resets each view it meets. Board, fingers and
 * screen may each be null; the steps that need a missing one are skipped.
 */
#include "game/view/tips/board_tutorial.h"

#include <utility>

#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/effect_service_seams.h"
#include "game/view/tile_view/tile_view.h"
#include "game/view/tips/tutorial_hands.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Vavovi::Game {

using Engine::Vector3;

namespace {

// The view's object of a tile; null without a view.
Engine::SceneObject* ViewObject(const DudodPiece& piece) {
  PieceComponent* view = PieceComponent::Of(piece);
  return view ? &view->GetSceneObject() : nullptr;
}

// Reusing a behaviour already on the finger keeps a second hint from adding another one to the
// same object.
template <class T>
T& GetOrAdd(Engine::SceneObject& obj) {
  if (T* found = obj.GetComponent<T>()) return *found;
  return *obj.AddComponent<T>();
}

}  // namespace

BoardTutorial::BoardTutorial(DudodBoard* board, std::shared_ptr<IFingerTips> fingers, ITutorialScreen* screen)
    : board_(board), fingers_(std::move(fingers)), screen_(screen) {}

// An id for which the board has no layer stands for all three layers. Without a board the list is
// empty and the callers' loops do not run.
std::vector<BoardLayer*> BoardTutorial::Layers(Infos::LayerId layerId) const {
  if (!board_) return {};
  if (BoardLayer* layer = board_->GetLayer(layerId)) return {layer};
  return {&board_->LayerMain(), &board_->LayerDown(), &board_->LayerUp()};
}

void BoardTutorial::DarkenScreen() {
  if (!screen_) return;
  screen_->ShowBlackScreen(0.6f, 0.8f);
  screen_->SetStickIndicatorHighlight(true);
}

void BoardTutorial::TutortialShowPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId) {
  for (BoardLayer* layer : Layers(layerId))
    for (std::int32_t u = 0; u < layer->SizeU(); ++u)
      for (std::int32_t v = 0; v < layer->SizeVAll(); ++v) {
        DudodPiece* piece = layer->GetPiece(u, v);
        if (!piece || piece->TypeId() != typeId) continue;
        if (PieceComponent* view = PieceComponent::Of(*piece)) {
          view->SetRenderOrderHighLight();
          view->ShowFocus();
        }
      }
  DarkenScreen();
}

// The finger needs both views. If one piece has none, the other is still highlighted and the
// screen still darkens, but no finger is shown.
void BoardTutorial::TutorialShowPieceDrag(DudodPiece& pieceFrom, DudodPiece& pieceTo) {
  Engine::SceneObject* fromView = ViewObject(pieceFrom);
  Engine::SceneObject* toView = ViewObject(pieceTo);
  if (PieceComponent* v = PieceComponent::Of(pieceFrom)) v->SetRenderOrderHighLight();
  if (PieceComponent* v = PieceComponent::Of(pieceTo)) v->SetRenderOrderHighLight();
  if (fromView && toView && fingers_) {
    const Vector3 from = fromView->GetTransform().Position() + FingerOffset;
    const Vector3 to = toView->GetTransform().Position() + FingerOffset;
    if (Engine::SceneObject* finger = fingers_->ShowFingerTips(from, 1.0f))
      GetOrAdd<TutorialDragBehaviour>(*finger).Show(from, to, 0.5f, 0.5f);
  }
  DarkenScreen();
}

void BoardTutorial::TutorialHighLightPieces(const std::vector<Int2>& positions, Infos::LayerId layerId,
                                            bool multiple) {
  // Unlike in Layers, an id without a layer does not widen to all three: no cell is lit, though
  // the screen still darkens.
  BoardLayer* layer = board_ ? board_->GetLayer(layerId) : nullptr;
  std::vector<Vector3> collected;
  if (layer)
    for (const Int2& cell : positions) {
      DudodPiece* piece = layer->GetPiece(cell.x, cell.y);
      PieceComponent* view = piece ? PieceComponent::Of(*piece) : nullptr;
      if (!view) continue;
      view->SetRenderOrderHighLight();
      const Vector3 at = view->GetTransform().Position();
      if (multiple) {
        if (fingers_) fingers_->ShowFingerTips(at + MultipleFingerOffset, cell.x, cell.y, 0.5f);
      } else {
        // Cells without a view were skipped above, so with three positions and the first one
        // empty, the single finger starts at the second.
        collected.push_back(at + FingerOffset);
      }
    }
  if (!multiple && !collected.empty() && fingers_)
    if (Engine::SceneObject* finger = fingers_->ShowFingerTips(collected.front(), 1.0f))
      GetOrAdd<TutorialMultipleClickBehaviour>(*finger).Show(collected, 0.5f, 0.5f);
  DarkenScreen();
}

// Touches the finger alone; the piece's view keeps its highlight order until
// TutorialCancelHighlight.
void BoardTutorial::TutorialRemoveHighlightPosition(std::int32_t u, std::int32_t v) {
  if (fingers_) fingers_->RemovePosition(u, v);
}

// Resets the pieces that are on the board now, lit or not. A single layer's id leaves highlights
// on other layers, yet the screen and the fingers are cleared whatever the id.
void BoardTutorial::TutorialCancelHighlight(Infos::LayerId layerId) {
  for (BoardLayer* layer : Layers(layerId))
    for (std::int32_t u = 0; u < layer->SizeU(); ++u)
      for (std::int32_t v = 0; v < layer->SizeVAll(); ++v)
        if (DudodPiece* piece = layer->GetPiece(u, v))
          if (PieceComponent* view = PieceComponent::Of(*piece)) {
            view->SetRenderOrderNormal();
            view->HideFocus();
          }
  if (screen_) {
    screen_->HideBlackScreen(0.8f);
    screen_->SetStickIndicatorHighlight(false);
  }
  if (fingers_) fingers_->Close();
}

}  // namespace Vavovi::Game
