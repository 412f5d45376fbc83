# Started as the desktop menu starts it, with a home that has no documents folder, Lumiva's save dialog
# opens in the home folder, not in the hidden data folder that is then the current directory: a bare name
# typed in "Tallenna kenttä..." lands in the home folder.
source "$(dirname "$0")/../lib.sh"
e2e_setup
unset XDG_DATA_HOME
data="$HOME/.local/share/lumiva"
e2e_start_lumiva --desktop
e2e_popup 900 700
e2e_menu_choose 7
e2e_wait_windows 2
e2e_choose_file oma
e2e_lopeta
e2e_wait_exit 5
[ -s "$HOME/oma" ] || e2e_fail "the world is not in the home folder: $(find "$HOME" -name oma)"
[ ! -e "$data/oma" ] || e2e_fail "the world landed in the data folder"
[ -s "$data/settinkit.dat" ] || e2e_fail "the autosave is not in the data folder"
e2e_done
