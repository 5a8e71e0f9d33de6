"""What the contact sheets show, family by family (see make_sheets.py)."""

I = 'Sprites/sp_ingame/'
FELT = '265c3e'     # the card table
DUSK = '2b3a4a'     # a dark band, for light sprites
CREAM = 'e9dfc4'    # a light band, like a popup's face


def _all(prefix, names):
    return [prefix + n for n in names]


TABLE = (
    _all(I, ['go_count_%d' % n for n in range(1, 10)] + ['go_text', 'go_text_big'])
    + ['/'] + _all(I, ['multiply_%d' % n for n in range(2, 10)] + ['pang_empty_multiply'])
    + _all(I, ['arrow_me_get', 'arrow_other_get', 'pang_gold_arrow', 'pang_empty_arrow'])
    + _all(I, ['score_box', 'score_box_big', 'coin_icon_small', 'coin_icon_big', 'first_mark'])
    + ['/'] + _all(I, ['alert_godori', 'alert_cheongdan', 'alert_hongdan', 'alert_chodan'])
    + _all(I, ['coong_mark', 'jjak_mark', 'hwatoo_crack'])
    + ['/'] + _all(I, ['score_digit_%s' % d for d in '0123456789'] + ['score_digit_plus'])
    + _all(I, ['count_digit_%s' % d for d in '0123456789'] + ['count_digit_plus'])
    + ['|' + CREAM] + _all(I, ['result_ribbon_win', 'result_text_win'])
    + ['/'] + _all(I, ['result_ribbon_lose', 'result_text_lose'])
    + ['/'] + _all(I, ['result_ribbon_draw', 'result_text_draw'])
    + ['|' + DUSK] + _all(I, ['board_crack_0', 'board_crack_1', 'board_crack_2'])
)

HUB = []

SHEETS = [('table', TABLE, 1920, FELT)]
if HUB:
    SHEETS.append(('hub', HUB, 1920, FELT))
