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
    + ['/'] + [I + 'panel_frame#300x120', I + 'mission_board#360x200', I + 'month_box#110x48']
    + _all(I, ['pangpang_logo', 'pick_arrow', 'card_outline'])
    + ['|' + DUSK] + _all(I, ['board_crack_0', 'board_crack_1', 'board_crack_2', 'winning_ray'])
)

V = 'Sprites/Velk/'


def _frames(names, size):
    return [V + 'Cells/' + n + '#' + size for n in names]


HUB = (
    ['Sprites/Velk/Buildings/building_%02d' % i for i in range(10)]
    + ['|' + FELT] + [V + 'Characters/%s_%s' % (c, f) for c in ('monkey', 'bird', 'rabbit')
                      for f in ('idle_0', 'idle_1', 'look_0', 'walk_0', 'walk_1')]
    + [V + 'Portraits/portrait_%02d' % i for i in range(8)]
    + [V + 'Map/' + n for n in ('building_shadow', 'fee_tag', 'plot_sign', 'plot_empty', 'coin', 'buy_sparkle')]
    + ['|' + DUSK] + [V + 'Hud/' + n for n in ('top_section_bg#360x84', 'icon_gold', 'icon_gem', 'icon_lightning',
                                              'plus_badge', 'earn_button', 'earn_ready', 'rent_bubble#260x90',
                                              'side_button', 'noti_dot', 'play_button#420x160',
                                              'profile_panel#420x130', 'profile_frame')]
    + [V + 'Hud/icon_' + n for n in ('free_capsule', 'free_capsule_off', 'coin_gift', 'invite', 'insurance',
                                     'building', 'shop', 'settings', 'remove_ads')]
    + [V + 'Map/map_ground@0.3']
    + ['|' + CREAM] + [V + 'Buttons/button_%s#180x72' % k for k in
                       ('beige', 'blue', 'green', 'brown', 'yellow', 'orange', 'pink', 'red')]
    + _frames(['building_cell_canbuy', 'building_cell_having', 'building_cell_locked', 'efp_cell_money',
               'efp_cell_bonus', 'efp_cell_daily', 'gem_cell', 'gem_cell_daily', 'shop_cell', 'shop_cell_using',
               'match_cell_0', 'match_cell_1', 'match_cell_2', 'match_cell_3', 'match_cell_disable'], '200x140')
    + [V + 'Cells/match_choice_%d' % i for i in range(4)]
    + [V + 'UI/' + n for n in ('radio_on', 'radio_off', 'icon_gold', 'icon_gem', 'icon_lightning')]
    + ['/'] + [V + 'Gems/gem_%02d' % i for i in range(8)]
    + [V + 'Packs/money_icon_%d' % i for i in range(6)] + [V + 'Packs/bonus_money_%d' % i for i in range(6)]
    + [V + 'Packs/daily_money_%d' % i for i in range(2)] + [V + 'Packs/daily_get_money_%d' % i for i in range(2)]
    + [V + 'Rewards/' + n for n in ('reward_coin_small', 'reward_coin_big', 'reward_item_insurance')]
    + [V + 'Boosts/boost_x%d' % n for n in (2, 3, 4)]
    + [V + 'Capsules/capsule_' + k for k in ('free', 'gold', 'vip')]
)

SHEETS = [('table', TABLE, 1920, FELT)]
if HUB:
    SHEETS.append(('hub', HUB, 1920, FELT))
