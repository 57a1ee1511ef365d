// Each family of screens registers its own beside its screens, with ScreenRegistry::family(). What the families still
// to come register, with what their shows hand them:
// Screens that keep menus away while they are in front answer hidesBottomMenu() and hidesTopMenu():
