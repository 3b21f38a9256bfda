// The second main level lays a row of stones: before the first move a
// message shows a stone and says what breaks it.
var Gui = GetType('VavoviScripts.Functions.GuiFunction');
var Top = 0;
var ConfirmButton = 1;
var step = 'begin';

function Start(ctx) {}
function Stop(ctx) {}
function Enter(ctx) {}
function Exit(ctx) {}

function DoAction(ctx) {
  var key = ctx.EventKey;
  // The first step begins: the board deals it before the player may move.
  if (step == 'begin' && key == 'Vavovi.Functions.LevelInitializeStep') {
    step = 'told';
    Gui.ShowPieceTutorialMessage(ctx, Gui.GetClientText(ctx, 'ClientText.Tutorial_Stones'), Top, 'Piece_Stone1', ConfirmButton);
  } else if (step == 'told' && key == 'Vavovi.Functions.TutorialOK') {
    step = 'done';
  }
}
