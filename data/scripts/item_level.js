// The first level with the item bar: once the board has dealt the first
// step, the bar shows the player's items with their counts, and stays for
// the rest of the level.
var Game = GetType('VavoviScripts.Functions.GameFunction');
var shown = false;

function Start(ctx) {}
function Stop(ctx) {}
function Enter(ctx) {}
function Exit(ctx) {}

function DoAction(ctx) {
  if (!shown && ctx.EventKey == 'Vavovi.Functions.LevelInitializeStep') {
    shown = true;
    Game.SetMagicItemVisible(ctx, true);
  }
}
