// Loads the one-function module and shows its answer in one label.
const { instance } = await WebAssembly.instantiateStreaming(fetch('bar.wasm'));
document.getElementById('etikett').textContent = String(instance.exports.svar());
document.documentElement.dataset.klar = 'ja';
