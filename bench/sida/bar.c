/* The bare page's module: one function, so that what the page costs beyond
   loading any WebAssembly at all shows. */
int svar(void) { return 42; }
