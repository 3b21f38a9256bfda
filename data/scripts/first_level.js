// The first main level teaches a move, one thing at a time, on the board's
// own events: a tap takes the glowing piece (the only cell the board lets
// the player tap until then), three of a kind on the stick pop, and a tap
// below the board ends the move. Each message waits for the player's OK.
var Gui = GetType('VavoviScripts.Functions.GuiFunction');
var Game = GetType('VavoviScripts.Functions.GameFunction');
// The cell the first tap must take: the bottom row's second piece.
var FirstCell = [1, 7];
var MainLayer = 1;
var FingerDown = 2;
var Top = 0;
var ConfirmButton = 1;
var step = 'begin';

function Start(ctx) {}
function Stop(ctx) {}
function Enter(ctx) {}
function Exit(ctx) {}

function Say(ctx, key, piece) {
  Gui.ShowPieceTutorialMessage(ctx, Gui.GetClientText(ctx, 'ClientText.' + key), Top, piece, ConfirmButton);
}

// The first step begins: the board deals it before the player may move.
function IsFirstStep(key) { return key == 'Vavovi.Functions.LevelInitializeStep'; }

function Update(ctx) {
  // The glowing piece is on the stick: the pointing ends.
  if (step == 'tap' && Game.GetStickFoodCountStep(ctx) > 0) {
    Game.CancelHighlightPieces(ctx, MainLayer);
    Game.SetQteEnabled(ctx, true);
    step = 'fill';
    Say(ctx, 'Tutorial_ThreeOfAKind', '');
  }
}

function DoAction(ctx) {
  var key = ctx.EventKey;
  if (step == 'begin' && IsFirstStep(key)) {
    // The board's own hint would circle another run than the one the
    // lesson points at: it waits until the glowing piece is taken.
    Game.SetQteEnabled(ctx, false);
    step = 'point';
    Say(ctx, 'Tutorial_TapPiece', '');
  } else if (step == 'point' && key == 'Vavovi.Functions.TutorialOK') {
    step = 'tap';
    Game.HighlightPieces(ctx, [FirstCell], MainLayer, FingerDown);
  } else if (step == 'fill' && key == 'Vavovi.Functions.TutorialOK') {
    step = 'triple';
  } else if (step == 'triple' && key == 'Vavovi.Functions.StickMatched') {
    step = 'finish';
    Say(ctx, 'Tutorial_EndMove', '');
  } else if (step == 'finish' && key == 'Vavovi.Functions.TutorialOK') {
    step = 'end';
  } else if (key == 'Vavovi.Functions.LevelFinishStep' && step != 'begin' && step != 'done') {
    // However the first move ended, the lesson is over.
    Game.CancelHighlightPieces(ctx, MainLayer);
    Gui.CloseFinger(ctx);
    Game.SetQteEnabled(ctx, true);
    step = 'done';
  }
}
