# The weapon of expected/weapon.txt, typed over the keyboard into a fresh weapon editor: every
# field in the tab order (umlauts, a two-line description, the category with the TAB in its list
# entry, check boxes by Space), the file name "Bärenbeißer" among them. Shared by the scenarios
# that need that weapon saved.


def type_the_weapon(t):
    # The focus starts in Text1; Tab visits the boxes in their tab order.
    t.type_text("Zwergische Streitaxt „Bärenbeißer“")
    t.key("Tab"); t.type_text("120 cm")
    t.key("Tab"); t.type_text("80")
    t.key("Tab"); t.type_text("Eine schwere Axt aus Zwergenstahl.\nDer Griff ist mit Leder umwickelt.")
    t.key("Tab"); t.type_text("2")
    t.key("Tab"); t.type_text("4")
    t.key("Tab"); t.type_text("3")
    t.key("Tab"); t.type_text("5")
    t.key("Tab"); t.type_text("3")
    # Combo1: to the end of the sorted list, then up to "Scharfe Hiebwaffen" (entry 6 of 14).
    t.key("Tab")
    for _ in range(14):
        t.key("Down")
    for _ in range(8):
        t.key("Up")
    t.key("Tab")                     # Check1 "Nur für Privilegierte" stays clear
    t.key("Tab"); t.key("space")     # Check2 "Magische Waffe"
    t.key("Tab")                     # Check3
    t.key("Tab"); t.key("space")     # Check4 "Nur für Zwerge"
    t.key("Tab")                     # Check5
    t.key("Tab"); t.key("space")     # Check6 "Zweihandwaffe"
    t.key("Tab"); t.key("space")     # Check7 "Einzigartige Waffe"
    t.key("Tab"); t.type_text("450")
    t.key("Tab"); t.type_text("Nur bei Schmieden in Dorngrimm erhältlich.\n"
                              "Händler an der Straße verlangen einen Nachweis.")
    # The save button is still disabled, so Tab goes on to the file name.
    t.key("Tab"); t.type_text("Bärenbeißer")
    t.key("Tab"); t.type_text("7")
    t.key("Tab")                     # Check8 "Unzerstörbar" stays clear
    t.key("Tab"); t.key("space")     # Check9 "Verbotene bzw. illegale Waffe"
    t.key("Tab"); t.type_text("Jörg")
    t.key("Tab"); t.type_text("Weißmüller")
