// A first tutorial step: a message, then a finger and a flickering Play
// button, then the player's level once Play is pressed. The steps move on
// only on the controller events the catalogue's functions lead to.
var Gui = GetType('VavoviScripts.Functions.GuiFunction');
var step = 'none';
var level = -1;

function Start(ctx) {}
function Stop(ctx) {}
function Exit(ctx) {}

function Enter(ctx) {
  step = 'message';
  // Teacher, at the top, closed by a tap.
  Gui.ShowTutorialMessage(ctx, 'Tap Play to start your first battle.', 0, 0);
}

function DoAction(ctx) {
  if (step == 'message' && ctx.EventKey == 'Vavovi.Functions.TutorialOK') {
    step = 'point';
    Gui.FingerTips(ctx, 0, 'Play', 0, 40);
    Gui.SetButtonFlicker(ctx, 'RezId.Play', true);
  } else if (step == 'point' && ctx.EventKey == 'Vavovi.Functions.ButtonClick' &&
             Gui.IsButtonClicked(ctx, 'RezId.Play')) {
    Gui.SetButtonFlicker(ctx, 'RezId.Play', false);
    level = Gui.GetCharacterLevel(ctx);
    step = 'done';
  }
}
